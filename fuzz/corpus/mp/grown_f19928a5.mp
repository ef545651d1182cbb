Nine patches, two of them equally far from the exact mean (1/3, 2/9)
Cell size 1 km
P,0,0,100,habitat.KCH
Q,1,0,100,habitat.KCH
B,-2,2,100,habitat.KCH
A,3,-1,100,habitat.KCH
W,6,6,100,habitat.KCnan,-5,0,100,habitat.KCH
Y,0,-5,100,habitat.KCH
Z,4,-Ì,100,habitat.KCH
V,-4,4,100,habitat.KCH
Migration
0.00
Pop. ALL
total
Pop. 1
1
Pop. 2
1
Pop. 3
1
Pop. 4
1
Pop. 5
1
Pop. 6
1
Pop. 7
1
Pop. 8
1
Pop. 9
1
