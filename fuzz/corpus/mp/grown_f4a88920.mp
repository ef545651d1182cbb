½ell size
Pop. 2147483647LL
t
t
Poop. 3í91 *-1