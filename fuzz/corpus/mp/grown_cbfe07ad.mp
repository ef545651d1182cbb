A A,0,0,x.KCH
B,1,0
Migration
Pop. ALL
1
Pop. 1
5
Pop.
5
