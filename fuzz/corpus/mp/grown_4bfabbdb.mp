A,1,2.KCH
B,2,3Migration
Pop. ALL
Pop. 1
Pop. 1
