A,0,Four pDimensi viu›slnea in blocks0.
Cellinf 1 nankmKCH
B,1,1
C,2,0
Migration
Pop. ALL
1
Pop. +2
1
Pop.	3
1
PFour pD .
p1

5i%