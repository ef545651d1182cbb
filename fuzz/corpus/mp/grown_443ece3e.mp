ValnÖžnd innam0.0,10,30.0,100,hab,0Pop0,1
Migration
Pop. ALL
4
21

Pop. 1
00000000002000000000000020F
ÿÿÿÿ