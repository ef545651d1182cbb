ine inside the patch list
A,0,0,x.KCH

B,1,0
Migratop. 2
5
