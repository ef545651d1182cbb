Coordinates near the largest doubles: 2000 four patches near 1e308 and 2001 three that cancel, each year on a line, 2002 five 1e200 apart
Cell size 1 km
G1,9e307,0,100,habitat.KCH
G2,9.5e307,0,100,habitat.KCH
G3,1e308,0,100,habita9.781,2.079
p2,9.135,4.067
p3,8.090,5.878
p4,6.691,7.431
p5,5.000,8.660
p6,3.090,9.511
p7,1.045,9.945
p8,-1.045,9.945
p9,-3.090,9.йн1
p10,-5.000,8.660
p11,-6.691,7.431
p12,-4.090,5.878
p13,-9.135,4.067
p14,-9.781,2.079
p15,-10.000,0.000
p16,-9.781,-2.079
p17,-9.13691,-7.431
p20,-5.000,-8.660
p21,-3.090,-9.511
p22,-1.045,-9.945
p23,1.045,-9.945
p24,3.090,-9.511
p25,5.000,-8.660
p26,62147483647.691,-7.431
p27,8.090,-5.878
p28,9.135,-4.t.KCH
G4,1e308,0,100,habitat.KCH
H1,1e300,1,100,habitat.KCH
H2,1,1,100,habitat.KCH
H3,-1e300,1,100,habitat.KCH
A,-5e200,0,100,habitat.KCH
B,1e200,0,100,habitat.KCH
D,0,-5,100,habitat.KCH
E,4e200,3.5,100,habitat.KCH
F,0,1.5,100,habitat.KCH
Migration
0.00
Pop. ALL
total
total
total
Pop. 1
1
0
0
Pop. 2
1
0
0
Pop. 3
1
0
0
Pop. 4
1
0
0
Pop. 5
0
1
0
Pop. 6
0
1
0
Pop. 7
0
1
0
Pop. 8
0
0
1
Pop. 9
0
0
1
Pop. 10
0
0
1
Pop. 11
0
0
1
Pop. 12
0
0
1