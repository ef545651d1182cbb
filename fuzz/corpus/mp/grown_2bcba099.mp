Three pearly
A,0,0,x.KCH
B,1,0
C,0,1
Migration
Pop. ALL
1
2
3
P1
1
Pop. 2
1
1
