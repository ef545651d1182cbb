P.5,xop.æa 4 x 3 rectangle, years 2000 to 2007
Cell size 1 km
B,0,0,100,habitat.KCH
A,4,0,100,habitat.KCH
C,0,3,100,habitat.KCH
D,4,3,100,habitat.KCH
Migration
0.00
Pop. ALL
total
total
total
total
total
total
total
total
Pop. 1
0 0
1 0
2 0
1 0
1 0
1 0
1 0
0 0
Pop. 2
0 0
3 0
2 0
-1 0
-1 0
nan 0
1 0
inf 0
Pop. 3
0 0
0 0
4 0
2 0
0 0
0 0
1 0
0 0
Pop. 4
0 0
0 0
0 0
2 0
0 0
0 0
1 0
0‡P‡≥
