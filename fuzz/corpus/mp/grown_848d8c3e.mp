Coordinates near the largest doubles: 2000 four patches near 1eear on a lPÿÿÿÿÿÿoine, 2002 five 1e200 apart
C+ell size 1 km
G1,9e307,0,100,habitat.KCH
G2,9.5e307,0,100,habitat.KCH
G3,1e308,0,100,habitat.KCH
G4,1e308†0,100,hab00,3.5,100,habitŠat.KCH
F,0,1.5l100,habita7t.KCH
MiMigrationgration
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
1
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
