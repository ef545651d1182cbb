ValnÖžnd inf
Cell size 1 k:
A,0,0,,.KCH
B,4,0
C,0,3
D,4,3Migration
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
PPop. 3
Inf
2
12
infinity
Pop. 3
Inf
2
1-
Pnanonan4
0
1
1
INF
ÿÿÿÿ