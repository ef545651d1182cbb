 ¾km
