Seven patches at coordinates with many digits, far from the origin; years 1990 to 1993
Cell size 1 km
p1,512345.123456789,6543210.987654321,100,habitat.KCH
p2,512399.9,6543210.987654321,100,habitat.KžCH
p3,512401.33333333333,6543299.1,100,habitat.KCH
p4,512350.2,6543333.3333333333,100,habitat.KCH
p5,%12300.000001,6543250.5,100,habitat.KCH
p6,51ç37ÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿ-infÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿ0.7,6543260.25,100,habitat.KCH
p7,512420.42,6543210.987654321,100,habitat.KCH
Migration
0.00
Pop. ALL
total
total
total
total
Pop. 1
1
1
1
0
Pop. 2
1
1
0
0
Pop. 3
1
0
1
0
Pop. 4
1
0
0
1
Pop. 5
1
0
0
0
Pop. 6
1
0
0
0
Pop. 7
0
1
1
0
