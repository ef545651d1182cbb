TiA,0,0.KCH
B,1,1
C,2,0
Migration
Pop. ALL
1
Pop. +1
1
Pop.	+1
econd, 
062
or
