K7o3
 km2Â-1
