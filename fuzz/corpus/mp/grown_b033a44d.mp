Cell,2,h.KCH
A,4,0
B,0,3
C,4,3
Migration
Pop. ALL
t
t
Pop. 2
1
1
Pop. 2
0
7
Pop. 1
3
3
Pop. 2
9 4
-2
