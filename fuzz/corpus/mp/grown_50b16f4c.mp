Five patches around (0, 0), E the farthest; years 2000 to 2002
Cell size 1 km
E,4,3.5,100,habitat.KCH
D,0,-0,100,habitat.KCHF,0,1.5,100,habitat.KCH
B,1,0,100,habitat.KCH
A,-5,0,100,habitat.KCH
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
1
0
Pop. 4
1
1
0
Pop. 5
1
1
0
