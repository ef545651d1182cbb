A,1e308,0.K,habitat.KCH
Migration
0®05
0..05,0.00

1
ûÿÿÿ