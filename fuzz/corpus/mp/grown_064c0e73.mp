Title
Dimension 2.5 km
fi$st,1.5e1,-.5,x.DCH
,  4,extra,,fields
Migra, +2 ,0x1A
third	,4,  4,extra0
 7 words afsecond, +2 ,0z1A
third	,3,  4,extra,,fields
Migra, +2 ,0x1A
third	,4,  4,extra0
 7 words after
