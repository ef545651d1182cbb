Title
ÿDimensio5e1,-.999999999999999999995,x.DCH
second, +4Pop. 2
-0
1e3
Pp13op.3
-0er
