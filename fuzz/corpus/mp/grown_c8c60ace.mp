A,0,0.KCH
Migration
Pop. ALL
ÏóPop. 1
