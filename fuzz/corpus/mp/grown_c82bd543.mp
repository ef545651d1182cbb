A,1,2.KCH
ÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿ,2,3
Migration
Pop. ALL
Pop. 2
Po²p. 1
