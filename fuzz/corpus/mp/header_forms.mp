A,0,0.KCH
B,1,1
C,2,0
Migration
Pop. ALL
1
Pop. +2
1
Pop.	3
1
Pop. 01
1
