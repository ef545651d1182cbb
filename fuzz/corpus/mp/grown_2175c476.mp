Values of nan and inf
,ell size 1 k:
A,0,0,x.KCH
B,4C,0,3
D,4,3
Migration
Pop. ALL
t
t
t
t
Pop. 1
in
fnan
-inf
NaN
PPop. 3
Inf
2
11
infinfinity
Pop. 3
Inf
2
1
-nan
Pop. 4
0
1
1
INF
ÿÿÿÿ