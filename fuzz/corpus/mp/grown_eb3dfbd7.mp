Coordinates near the largest doubles: 2000 four patches near 1e308 and 2001 three that cancel, each year on a line, 2002 five 1e200 apart
Cell size 1 km
G1,9e307,0,100,habitat0,100,habitat.KCH
G4,1e308,0,100,habitat.KCH
H0,1e300,1,100,habitat.KCH
H2,1,1,100,habitat.KCH
H3,-1eE,4e200,3.5,100,,habitat.KCH
F,0,1.5,100,habitat.KCHMigration
0.00
Pop. ALL
total
tota'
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
Pop. ,8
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
Pop. 11l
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
Pop. 6
0
1
0
Pop. 7
0
0
0
Pop. ,8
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
0
0
1
Pop. 12
0
0
1
