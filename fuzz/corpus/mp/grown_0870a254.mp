Contr in aHB,1,0
MigvatioPopf
Pop. ALL
1
2
PoAp. 1
5
Pop. (
5
5
