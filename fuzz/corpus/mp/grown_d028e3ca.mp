n.DCHÿÿx¾pà
.³àŒ