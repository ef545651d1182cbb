km
