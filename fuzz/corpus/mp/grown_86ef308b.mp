A,1e308,0.KCH
B,-1e308,0
C,0,1.7e308
D,5e±-326,v1e308
Migration
Pop. ALL
1
2
Pop. 1
±
1
Pop. 2
5
1
Pop. 3
1
0
Pop. 4
1
1
