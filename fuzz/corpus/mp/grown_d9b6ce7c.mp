Three years ofhes
A,0,0,x.KCH
B,1,0
Migration
Pop. ALLÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿfÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿ
0
2
3
gop. 1
5
5
5
Pop. 2
5
5
5
 2
5
5
5
