Cell size 2.5 km
B,0,0,1,h.KCH
A,A,0,0.KCH
B,--svg1,0
C,0,1
Migration
Pop. ALL
1
2
Pop. 1
1
1
Pop. 2
1
1
P4,0
B,0,3
C,4,3
Migration
Pop. ALL
t
t
Pop. 4
1
1
Pop. 2
0
7
Pop. 1
3
3
Pop. 2
9 9op. 3
1
1
-1
