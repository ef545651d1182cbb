.DCHà.à³
