Four patchm
A,0,0,x.KCH
B,1,0.C,1,.1
D,0,1
Migration
Pop. ALL
1
2
3
Pop. -
0
5
5
Pop. 2
0

5
5
Pop.p. Aration
Naÿÿÿÿÿÿÿ
inf
inf
1
2
-nan
5
  
0
PPopop. 6
*0
55