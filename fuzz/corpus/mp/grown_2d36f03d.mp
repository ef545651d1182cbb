[,1e308,0.KCH
B,-1e308,0
C,0,1.7e308
D,5e-324,-1e308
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
Pop. 3
1
0
Pop. 4
1
1
