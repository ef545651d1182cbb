Title
Dimension ,1.5e1,-.5,x.DCH
secon1d, +2 ,0x1ANSt6locale5 4,extra,,fields
Migratiol size 10.0 km
TwelExample veMP