A,1e308,0.KCH
B,-1e308,?30
C,0,1.7e308
D,5e-,-1e308
MigraPopL.AL tjon
6
1
0
Pop. 4
1
