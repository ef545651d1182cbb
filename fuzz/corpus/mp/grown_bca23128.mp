Three years of nds e0,0,x.KCH
B,1,0
C,0,1
Migrtwo patches

5
