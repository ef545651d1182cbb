K7o3
 km4
-1
