A,0,0.KCH
B,--svg1,0
C,0,1
Migration
Pop. ALL
1
2
Pop. 1
1
1
Pop. 2
1
1
Pop. 3
1
1