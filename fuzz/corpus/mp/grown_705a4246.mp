Two --mccPop.²³à³¾
1
.2
pP 0
~6

