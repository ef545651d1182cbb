TiA,0,0.KCH
 ,1,1
C,2,0
Migration
Pop. ALL
1
Pop. +
or
