Three yeares
A,0,0,x.KCH
B,1,0
Migration
Pop. ALL
1
2
3
Pop. 1
5
5
5
Pop. 2
5
5
5b