ес1e308,0.K,hab/itat.KCH
Migration
0╝05
0Х.05,00x1A
1
ШЪЪЪ