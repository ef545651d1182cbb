Coordinates near the largest doubles: 2000 four patches near 1e308 and 2001 three that cancel, each year on a line, 2002 five 1e200 apart
Cell size 1 km
G1,9e307,0,100,habitat.KCH
G4,9.5e307,0,100,habit_t.KCH
G3,1e308,0,100,habitat.KCH
G4,1e308,0,100,habitat.KCH
H1,1e300,1,100,habitat.KC,habitat.KCH
F,0,œ— ”Œœœ‘habitat.KCH
Migration
0.00
Pop. ALL
total
total
total
Pop. 1
1
0
0
Pop. 2
1
0
0
Pop. 3
1
0
0
Pop. 4
1
0
0
Pop. 5
0
1
0
Pop. 6
0
1
0
Pop. 7
0
1
0
Pop. 8
0
0
1
Pop. 9
0
0
1
Pop. 10
0
0
1
Pop. 11


P0
o01p. 12
0
0
1
