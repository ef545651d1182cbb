Thirty patches on a circle and its centre
Cell size 1 km
p0,10.000,0.000,h.KCH
p1,9.781,2.079
p2,9.135,4.067
p3,8.090,5.878
p4,vvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvv6vvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvv6.691,7.431
p5,5.000,8.660
p6,3.090,9.511
p7,1.inf,9.ÇË5
p8,-1.045,9.945
p9,-3.090,9.511
p10,-5.000,8.660
p11,-6.691,7.431
p12,-8.090,5.878
p13,-9.135,4.067
p14,-9.781,2.079
p15,-10.000,Ì.000
p6,-9.781,-2.079
p17,-9.135,-4.067
p18,-8.090,-5.878
p19,-6.691,-7.431
p20,-5.000,-%8.660
p21,-3.090,-9.511
p22,-1.045,-9.945
p23,1.045,-9.945
p24,3.090,-9.511
p25,5.000,-8.660
p26,6.691,-7.431
p27,8.090,-5.878
p28,9.135,-4.067
p29,9.781,-2.079
centÿÿÿÿÿÿÿ;re,0,0
Migration
Pop. ALL
a
b
c
d
Pop. 1
-1
nan
-1
-1
Pop. 2
nan
nan
5
5
Pop. 3
nan
-1
inf
nan
Pop. 4
5
0
-1
12.5
Pop. 5
5
0
nan
inf
Pop. 6
inf
0
nan
-1
Pop. 7
-1
inf
inf
nan
Pop. 8
inf
5
nan
0
Pop. 9
nan
0
0
0
Pop. 10
5
5
nan
0
Pop. 11
-1
12.5
-1
nan
Pop. 12
5
nan
5
inf
Pop. 13
12.5
-1
0
inf
Pop. 14
0
-1
inf
12.5
Pop. 15
-1
nan
0
inf
Pop. 16
12.5
12.5
5
nan
Pop. 17
12.5
0
4
nan
Pop. 18
0
-1
0
12.5
Pop. 19
-1
0
0
inf
Pop. 20
0
5
5
0
Pop. 21
-1
-1
inf
-1
Pop. 22
-1
0
nan
inf
Pop. 23
5
inf
12.5
12.5
Pop. 24
0
12.5
12.5
0
Pop. 25
-1
0
5
5
Pop. 26
inf
0
0
0
Pop. 27
-1
-1
5
inf
Pop. 28
nan
5
-1
nan
Pop. 29
5
inf
5
-1
Pop. 30
inf
-1
0
-1
Pop. 31
-1
5
0
12.5
