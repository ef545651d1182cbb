A,0,0.KCH
Migration
Pop. ALL
1
Pop. 1
5
