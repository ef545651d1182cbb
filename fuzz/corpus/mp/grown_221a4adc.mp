Values of nan andæÿÿÿ inf
Cell size 1 k:
A,0,0,x.KCH
B,4,0
C,0,3
D,4,3
Migration
Pop. ALL
t
t
t
t
Pþÿÿop. 1
fin
nan
-inf
NaN
PPop. 3
Inf
2
11
infiNity
Pop. 3
Inf
2
1-
Pnanop. 4
0
1
1
INF
ÿÿÿÿ