Four patches, values of one character, blank lines in blocks
Cell 1 km
A,0,0,x.KCH
B,1,0
C,1,1
D,0,1
Migration
Pop. ALL
1
2
3
Pop. 1
0
5
5
Pop. 2
0

5
5
Pop. 3
0
5
  
0
Pop. 4
0
5
5