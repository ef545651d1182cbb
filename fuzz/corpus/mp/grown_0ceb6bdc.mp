Values of nanf
Ce
A.0,0,x.KCH
B,4,
C,Migration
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
Pop… 2
inf
inf
1
-nan
Pnp. 4
0
