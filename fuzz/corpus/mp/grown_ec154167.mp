km
,