Pop list
A,1,2
B,3,4
Migration
trailing text
