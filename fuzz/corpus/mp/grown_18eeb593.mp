=Title
Dimension 2.5 km
first,1.5e1,-.5,x.DCH
second, +2 ,0x1A
third	,3,H
second, +2 ,0x1A
third	,3,  4,extra,,fields
Migration
0.1,0.2
Pop. ALL

1 2
Pop.  1
+5 x
  .5p. 2
-0
1op. ALL

1 2
Po1e3
Pop.3
0x10
 7 words after
