header
Pop. ALL
1
2
Pop. 1
