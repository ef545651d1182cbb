PPop. è³
