TThree pat aV8ly
A,,0Pop0,1
Migration
Po/. Aly
A,,0Pop0,-
M~grc`es aV8ly
A,,0Pop0
giM,1ration
Pop. ้ÿp7ÿÿป
PoALL
4
21

Pop. 1ÿÿÿ0000p. ททททททท๋144P,p.94๋๋HB,-1e303ททท๋147483447๋๋H
BThCH
B,0002000-1e30,-000000000YYYYYYY,1
M,igration
Pop. ALL
4
21

Pop. 1
000000000020000000000000208294บบบบบบบบบบบบบบบบบบบบบบบบบบบบบบบบบบบบบบบบบบบบบบบบบบบบบบบบบบบบบบ7932082947931
1
