Values of nanf
Ce
A.0,0,x.KCH
B,4,ÿÿ,Migration
Pop. ALL
t
t
t
t
Pop. 1
inf
nan
-inf
NaN
PopÉ 2
inf
inf
1
-nan
Pop. 4
0
1
1
INF
