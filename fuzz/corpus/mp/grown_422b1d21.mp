A 0,0,x.KCH
B,1,.
M. 3
5
