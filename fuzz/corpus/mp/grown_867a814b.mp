A,0.KCHp1,Té
Miè0e4hí
A