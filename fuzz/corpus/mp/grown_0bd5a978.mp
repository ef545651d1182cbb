A a double
A,0,0,x.KCH
B,1,1e400+
Mirigonat
P£p5
