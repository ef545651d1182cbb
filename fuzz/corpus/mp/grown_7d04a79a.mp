Values of nan andь√nf
Cell sizA,1e3666666660A,066660000000000000000000┬н╬ооооо0106983016,0.KCH,
11e3663
Inf
2
1
-nan

INF
1
Pop. 1
5ЪЪЪ
Pop.
5
Ъ