Téÿp/ÿ;
Popÿÿ··ÿ··ð··ÿÿ~üã6‚‘IHHÿanaþÿÿÿfter
